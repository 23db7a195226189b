inherited frmTestCond: TfrmTestCond
  inherited pgOption: TExtPageControl
    inherited tsOption1: TTabSheet
      object lbl01: TLabel
        Left = 8
        Top = 8
        Caption = '科目编号'
      end
      object sp01: TSelectPanel
        Left = 8
        Top = 24
        Width = 320
        Height = 45
        Style = sp_Range
        TabOrder = 0
      end
      object lbl02: TLabel
        Left = 8
        Top = 72
        Caption = '币别'
      end
      object sp02: TSelectPanel
        Left = 8
        Top = 88
        Width = 320
        Height = 80
        Style = sp_Discrete
        TabOrder = 1
      end
      object lbl03: TLabel
        Left = 8
        Top = 176
        Caption = '截止日期'
      end
      object edDate03: TMaskEdit
        Left = 80
        Top = 172
        Width = 85
        Height = 21
        TabOrder = 2
        OnEnter = edDate03Enter
        OnExit = edDate03Exit
      end
      object lbl04: TLabel
        Left = 8
        Top = 204
        Caption = '会计年月'
      end
      object meBegin04: TMaskEdit
        Left = 80
        Top = 200
        Width = 60
        Height = 21
        TabOrder = 3
      end
      object meEnd04: TMaskEdit
        Left = 150
        Top = 200
        Width = 60
        Height = 21
        TabOrder = 4
      end
      object lbl05: TLabel
        Left = 8
        Top = 232
        Caption = '制表人'
      end
      object edName05: TEdit
        Left = 80
        Top = 228
        Width = 120
        Height = 21
        TabOrder = 5
      end
    end
  end
  inherited Panel1: TPanel
    inherited btnOk: TBitBtn
      OnClick = OkClick
    end
    object btnPeriod: TSpeedButton
      Left = 8
      Top = 9
      Width = 60
      Height = 25
      AllowAllUp = True
      GroupIndex = 1
      Caption = '周期'
    end
    object btnQuery: TButton
      Left = 120
      Top = 9
      Width = 75
      Height = 25
      Caption = '查询'
      TabOrder = 2
      OnClick = QueryClick
    end
  end
end
